#pragma once

#include "engine/data/FieldAttribute.h"

#include <string>
#include <utility>

namespace Aerivo::Utility {

// Marks an integer field where a negative value means no limit: an authoring tool shows such a value as
// NegativeLabel ("Unlimited" for the game's spawn limits). The running game never reads it.
class PositiveIntegerAttribute : public Engine::FieldAttribute {
public:
    explicit PositiveIntegerAttribute(std::string negativeLabel) : m_NegativeLabel(std::move(negativeLabel)) {}

    const std::string& NegativeLabel() const { return m_NegativeLabel; }
    void SetNegativeLabel(std::string label) { m_NegativeLabel = std::move(label); }

private:
    std::string m_NegativeLabel;
};

} // namespace Aerivo::Utility
