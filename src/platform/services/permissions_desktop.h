// The desktop's permission plugin: a desktop program may write its own data folder, so every
// permission is granted and a request is allowed at once.
#pragma once

#include "platform/services/permissions.h"

namespace pm {

class DesktopPermissions final : public Permissions
{
public:
    bool isGranted(std::string_view) const override { return true; }
    void request(std::string_view permission, PermissionCallbacks callbacks) override
    {
        if (callbacks.granted) callbacks.granted(std::string(permission));
    }
};

} // namespace pm
