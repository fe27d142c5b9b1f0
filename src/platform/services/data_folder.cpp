// Plain file names, the local data folder and its place in the engine's services.
#include "platform/services/data_folder.h"

#include <system_error>

#include "platform/scene/engine.h"
#include "platform/services/fake_data_folder.h"

namespace pm {

// Checks a name byte by byte, and joins it to the folder's path only once it has passed, so a
// lookup can't be pointed at another folder by its name. The folder is itself a service of the
// engine: dataFolder returns the one installed, or installs a fake when there is none.
bool isPlainFileName(std::string_view name, std::string* why)
{
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (name.empty()) return fail("the name is empty");
    if (name.size() > 255) return fail("the name is longer than 255 bytes");
    if (name == "." || name == "..") return fail("the name is a folder reference");
    for (const char ch : name)
    {
        if (ch == '/' || ch == '\\') return fail("the name holds a path separator");
        // Where char is signed, the bytes of a UTF-8 name from 0x80 up are negative; without the
        // cast they would compare below 0x20 and be refused.
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f)
            return fail("the name holds a control character");
    }
    return true;
}

std::filesystem::path DataFolder::fileOf(std::string_view name, std::string* why) const
{
    if (!isPlainFileName(name, why)) return {};
    return path() / std::filesystem::path(std::string(name));
}

bool LocalDataFolder::fileExists(std::string_view name) const
{
    if (m_dir.empty() || !isPlainFileName(name)) return false;
    // With an error code the query answers false on a file system error instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(m_dir / std::string(name), ec);
}

DataFolder& installDataFolder(Engine& engine, std::shared_ptr<DataFolder> folder)
{
    return engine.services().provide<DataFolder>(std::move(folder));
}

DataFolder& dataFolder(Engine& engine)
{
    if (DataFolder* f = engine.services().find<DataFolder>()) return *f;
    return installDataFolder(engine, std::make_shared<FakeDataFolder>());
}

} // namespace pm
