// The preferences facade: straight to the store.
#include "core/z_db_mgr.h"

#include "platform/prefs/prefs.h"

// The manager keeps no copy, so a value set here and one set directly through pm::Prefs under the
// same name share one entry.
void ZDBMgr::SetInt(const std::string& name, int value)
{
    pm::Prefs::SetInt(name, value);
}
void ZDBMgr::SetFloat(const std::string& name, float value)
{
    pm::Prefs::SetFloat(name, value);
}
void ZDBMgr::SetString(const std::string& name, const std::string& value)
{
    pm::Prefs::SetString(name, value);
}
