// A small facade over the preferences store's setters, for any caller that prefers a
// manager to the store itself. None of them saves.
#pragma once

#include <string>

#include "core/z_singleton.h"

class ZDBMgr : public ZSingleton<ZDBMgr>
{
public:
    void SetInt(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    void SetString(const std::string& name, const std::string& value);
};
