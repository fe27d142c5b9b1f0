// The Android bridge: the current activity with its package manager (launch intents),
// starting activities, send intents with a chooser, the file-provider address and the
// display notch. The desktop and the tests each install their own behind this interface.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pm {

class Engine;

// What an activity is started with.
struct AndroidIntent
{
    static constexpr std::string_view kActionMain = "android.intent.action.MAIN";
    static constexpr std::string_view kActionView = "android.intent.action.VIEW";
    static constexpr std::string_view kActionSend = "android.intent.action.SEND";
    static constexpr std::string_view kActionChooser = "android.intent.action.CHOOSER";
    static constexpr std::string_view kExtraText = "android.intent.extra.TEXT";
    static constexpr std::string_view kExtraStream = "android.intent.extra.STREAM";
    static constexpr std::string_view kExtraTitle = "android.intent.extra.TITLE";
    static constexpr std::string_view kExtraSubject = "android.intent.extra.SUBJECT";
    // The receiver may read the content address the intent carries.
    static constexpr int kFlagGrantReadUriPermission = 0x1;

    std::string action;
    std::string package; // the application a launch intent opens
    std::string data;    // the address a view intent shows
    std::string type;    // the MIME type a send intent carries
    std::vector<std::pair<std::string, std::string>> extras;
    std::vector<AndroidIntent> targets; // a chooser's wrapped intent
    int flags = 0;

    // The value of an extra, empty when absent.
    std::string extra(std::string_view key) const;
};

// A chooser that lets the player pick the application for `target`.
AndroidIntent createChooser(AndroidIntent target, std::string title);

class AndroidBridge
{
public:
    // Shows a chooser of a send intent where the platform has no share sheet of its own.
    using SharePresenter = std::function<void(const AndroidIntent& chooser)>;

    virtual ~AndroidBridge() = default;

    // The running game's own application id.
    virtual std::string packageName() const = 0;
    // The package manager's launch intent for an application, or none when it is not
    // installed or the look-up fails.
    virtual std::optional<AndroidIntent> getLaunchIntentForPackage(std::string_view packageName) = 0;
    // Starts the activity an intent names; false when nothing could be started.
    virtual bool startActivity(const AndroidIntent& intent) = 0;
    // The address under which the file provider shares a file of the data folder.
    virtual std::string fileProviderUri(const std::filesystem::path& file) const = 0;
    // What to open for a store `market:` address: the address itself where the store app
    // takes it, the store's web page where there is none.
    virtual std::string storeAddress(std::string_view marketUri) const = 0;
    // The height of the display notch in canvas units, none when the screen has none.
    virtual std::optional<float> displayNotch() const = 0;
    // Where a platform without a share sheet (the desktop) shows started choosers; a bridge
    // to a real device has its own and ignores it.
    virtual void setSharePresenter(SharePresenter presenter) { (void)presenter; }
};

// The engine's Android bridge; a recording fake with no installed games and no package
// name of its own is installed on first use (the game installs its own at boot).
AndroidBridge& androidBridge(Engine& engine);
AndroidBridge& installAndroidBridge(Engine& engine, std::shared_ptr<AndroidBridge> bridge);

// The store's public app-details web page; its query key "id" names the application.
inline constexpr std::string_view kStoreDetailsPage = "https://play.google.com/store/apps/details";

// "market://details?id=<id>", with the id escaped.
std::string marketDetailsUri(std::string_view packageName);
// The id a "market://details?id=..." address names (unescaped), empty for any other address.
std::string marketDetailsId(std::string_view marketUri);
// The store's app-details web page for an id, with the id escaped.
std::string storeDetailsPage(std::string_view packageName);
// Whether `id` is an application id in the reverse-domain form: two or more dot-separated
// segments of letters, digits, '_' (and '-' after the first character), none starting with a digit.
bool isApplicationId(std::string_view id);

} // namespace pm
