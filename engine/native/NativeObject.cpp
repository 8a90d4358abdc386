/*
 * Gives the class name by reference, or a lasting empty text without a class.
 */
#include "engine/native/NativeObject.h"

#include "engine/native/NativeClass.h"

namespace Engine {

const std::string& NativeObject::ClassName() const {
    static const std::string none;
    return m_Class ? m_Class->Name() : none;
}

} // namespace Engine
