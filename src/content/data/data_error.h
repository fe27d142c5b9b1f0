// The one error bad designer data raises: which file, where in it (a JSON path such as
// "/levels/3/requiredLikes", or "line 4, column 7" for broken JSON) and which rule broke.
#pragma once

#include <stdexcept>
#include <string>

class DataError : public std::runtime_error
{
public:
    DataError(std::string file, std::string where, std::string rule);

    const std::string& file() const { return m_file; }
    // JSON path, text position or empty when the whole file is concerned.
    const std::string& where() const { return m_where; }
    const std::string& rule() const { return m_rule; }

private:
    std::string m_file;
    std::string m_where;
    std::string m_rule;
};
