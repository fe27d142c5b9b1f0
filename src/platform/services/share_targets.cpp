// File addresses, and the share targets' place in the engine's services.
#include "platform/services/share_targets.h"

#include "platform/scene/engine.h"
#include "platform/services/fake_share_targets.h"

namespace pm {

namespace {
constexpr std::string_view kFileScheme = "file://";
}

// Looks only at the text: whether the file exists is not checked. `why` is written on a refusal
// and keeps its old content on success.
bool isFileUri(std::string_view uri, std::string* why)
{
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (!uri.starts_with(kFileScheme)) return fail("it is not a file:// address");
    if (uri.size() == kFileScheme.size() || uri[kFileScheme.size()] != '/')
        return fail("it has no absolute path");
    // Without the unsigned cast, UTF-8 bytes from 0x80 up would be negative where char is signed,
    // and would be refused as control characters.
    for (const char ch : uri)
        if (static_cast<unsigned char>(ch) <= 0x20 || ch == 0x7f)
            return fail("it holds a space or a control character");
    return true;
}

std::string folderUriOf(std::string_view fileUri)
{
    if (!isFileUri(fileUri)) return {};
    // The check above guarantees a slash right after the scheme, so the search cannot fail. An
    // address that already ends in '/' comes back unchanged.
    const size_t slash = fileUri.rfind('/');
    return std::string(fileUri.substr(0, slash + 1));
}

ShareTargets& installShareTargets(Engine& engine, std::shared_ptr<ShareTargets> targets)
{
    // `targets` must not be null: provide() dereferences it before storing it.
    return engine.services().provide<ShareTargets>(std::move(targets));
}

ShareTargets& shareTargets(Engine& engine)
{
    if (ShareTargets* t = engine.services().find<ShareTargets>()) return *t;
    return installShareTargets(engine, std::make_shared<FakeShareTargets>());
}

} // namespace pm
