// Static link strings kept with the game; nothing reads them. The store app-details
// page is configuration for the rate link of other builds.
#pragma once

#include <string>

#include "platform/scene/component.h"

class ZConstants : public pm::Behaviour<ZConstants>
{
public:
    static inline std::string ADNETWORK_URL_IOS;
    static inline std::string ADNETWORK_URL_ANDROID;
    static inline std::string ADNETWORK2_URL_IOS;
    static inline std::string ADNETWORK2_URL_ANDROID;
    static inline std::string RATEUS_URL_IOS;
    static inline std::string RATEUS_URL_ANDROID =
        "https://play.google.com/store/apps/details?id=com.pellowmere.game";
};
