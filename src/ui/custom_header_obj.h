// A header bar over the egg screen whose label the panels set.
#pragma once

#include <string>

#include "platform/ui/text.h"

class CustomHeaderObj : public pm::Behaviour<CustomHeaderObj>
{
public:
    pm::Ref<pm::Text> m_headerText;

    void ChangeHeaderText(const std::string& _setText)
    {
        if (m_headerText) m_headerText->setText(_setText);
    }
    const char* typeName() const override { return "CustomHeaderObj"; }
};
