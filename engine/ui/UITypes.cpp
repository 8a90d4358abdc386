/*
 * Collects the addresses of the UI classes' registration functions in one table, so that linking
 * this source also pulls in the sources that define them. A single class list is expanded twice,
 * first into declarations of the functions and then into table entries, so the two cannot drift
 * apart. Linked() reads the table, which ties a caller's reference to Linked() to each function
 * named in the list. A class missing from the list gets no reference from here.
 */
#include "engine/ui/UITypes.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

// One class registered in each UI source.
#define ENGINE_UI_REGISTERED_CLASSES(X)                                                                                \
    X(BaseMeshEffect)                                                                                                  \
    X(Button)                                                                                                          \
    X(Canvas)                                                                                                          \
    X(CanvasGroup)                                                                                                     \
    X(CanvasScaler)                                                                                                    \
    X(ContentSizeFitter)                                                                                               \
    X(EventSystem)                                                                                                     \
    X(Graphic)                                                                                                         \
    X(GraphicRaycaster)                                                                                                \
    X(HorizontalLayoutGroup)                                                                                           \
    X(HorizontalOrVerticalLayoutGroup)                                                                                 \
    X(Image)                                                                                                           \
    X(LayoutElement)                                                                                                   \
    X(LayoutGroup)                                                                                                     \
    X(PointerInputModule)                                                                                              \
    X(RawImage)                                                                                                        \
    X(RectTransform)                                                                                                   \
    X(Selectable)                                                                                                      \
    X(Text)                                                                                                            \
    X(Toggle)                                                                                                          \
    X(VerticalLayoutGroup)

// Their registration blocks, which ENGINE_TYPE defines in those sources.
#define ENGINE_UI_DECLARE_BLOCK(Class)                                                                                 \
    template <> void Engine::TypeDeclaration<Engine::UI::Class>::Declare(Engine::TypeBuilder<Engine::UI::Class>&);
// These declarations must come before the table takes the addresses: they tell the compiler that
// each Declare is an explicit specialisation defined elsewhere. Button, for example, becomes a
// declaration of TypeDeclaration<Engine::UI::Button>::Declare with no body, so a listed class
// whose source defines no such block fails at link time.
ENGINE_UI_REGISTERED_CLASSES(ENGINE_UI_DECLARE_BLOCK)

namespace Engine::UI {

// Naming a source's registration block links that source, with every registration in it. The table has external
// linkage, so it is kept with its references however Linked() is optimised.
extern const void* const RegistrationBlocks[];
// The trailing comma belongs to the entry, so the expansions join into an initialiser list without
// separators.
#define ENGINE_UI_BLOCK_ADDRESS(Class) reinterpret_cast<const void*>(&TypeDeclaration<Class>::Declare),
// The array takes its length from the class list, and its order too, so entry 0 is BaseMeshEffect.
// A const array at namespace scope has internal linkage by default; the extern declaration above
// is what changes that.
const void* const RegistrationBlocks[] = {ENGINE_UI_REGISTERED_CLASSES(ENGINE_UI_BLOCK_ADDRESS)};

// Calling this registers nothing itself; its use is the link dependency it creates.
bool UITypes::Linked() {
    // One entry is enough, because the table is linked as a whole and brings its other references
    // along. A function's address is not null, so the result is true.
    return RegistrationBlocks[0] != nullptr;
}

} // namespace Engine::UI
