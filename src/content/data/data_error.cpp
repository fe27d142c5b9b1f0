// Formats the designer-data error as "file: where: rule".
#include "content/data/data_error.h"

namespace {

std::string composeMessage(const std::string& file, const std::string& where, const std::string& rule)
{
    std::string message = file.empty() ? std::string("designer data") : file;
    message += ": ";
    // With no place given, the message shrinks to "file: rule".
    if (!where.empty()) message += where + ": ";
    return message + rule;
}

} // namespace

// The base class is built first, so the message is composed while the parameters still hold their
// texts; only then are they moved.
DataError::DataError(std::string file, std::string where, std::string rule)
    : std::runtime_error(composeMessage(file, where, rule)), m_file(std::move(file)),
      m_where(std::move(where)), m_rule(std::move(rule))
{}
