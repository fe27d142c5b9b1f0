// Equip group: shop items that exclude each other, so at most one of them is worn.
#pragma once

#include <string>
#include <vector>

struct ShopItemIndexToggler
{
    std::string m_category;             // designer label of the group
    std::vector<int> m_affectedIndexes; // catalogue ids of the group's members

    const std::string& category() const { return m_category; }
};
