// The runtime permission plugin: whether a permission is granted, and asking the player for
// one, with one callback per answer (allowed, denied, denied with "don't ask again"). The
// desktop grants everything; tests and the driver use the recording fake.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pm {

class Engine;

// The storage permission the share button asks for.
inline constexpr std::string_view kWriteExternalStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

// Each callback gets the permission's name; an unset one is not called.
struct PermissionCallbacks
{
    std::function<void(const std::string&)> granted;
    std::function<void(const std::string&)> denied;
    std::function<void(const std::string&)> deniedAndDontAskAgain;
};

class Permissions
{
public:
    virtual ~Permissions() = default;
    virtual bool isGranted(std::string_view permission) const = 0;
    // Asks for `permission`; exactly one callback answers, on the main thread.
    virtual void request(std::string_view permission, PermissionCallbacks callbacks) = 0;
};

// The engine's permission plugin; the recording fake is installed on first use.
Permissions& permissions(Engine& engine);
Permissions& installPermissions(Engine& engine, std::shared_ptr<Permissions> plugin);

} // namespace pm
