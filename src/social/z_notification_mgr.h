// The reminder-notification manager: enabled by the scene controller at creation.
#pragma once

#include "core/z_singleton.h"

class ZNotificationMgr : public ZSingleton<ZNotificationMgr>
{
public:
    const char* typeName() const override { return "ZNotificationMgr"; }
};
