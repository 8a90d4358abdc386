#pragma once

namespace Engine::UI {

// What an element asks of the layout. The two Calculate calls run before the sizes of their axis are
// read (children before parents). A negative size means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    // Among the elements of one object, the highest priority with an opinion wins.
    virtual int LayoutPriority() const = 0;
};

} // namespace Engine::UI
