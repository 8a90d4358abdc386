#pragma once

#include "src/playset/core/ContractLookup.h"
#include "src/playset/core/Grabbable.h"
#include "src/playset/core/IGrabbable.h"

namespace PelkPlayset::Core {

// Finds the grabbable of any item through IGrabbable; none for anything else, and every operation does nothing
// without a live grabbable. The actions are member handlers of their owner: a remove takes off the one added
// last with that owner and member, and an owner that is destroyed is never called again.
class GrabbableUtil {
public:
    template <class T> static Core::Grabbable* GetGrabbable(T* item) {
        IGrabbable* grabbable = ContractLookup::As<IGrabbable>(item);
        return grabbable ? grabbable->Grabbable() : nullptr;
    }
    template <class T> static bool IsGrabbed(T* item) {
        Core::Grabbable* grabbable = GetGrabbable(item);
        return grabbable && grabbable->IsGrabbed();
    }

    template <class T, class Owner, class C>
    static void AddGrabAction(T* item, Owner* owner, Grabbable::Action<C> action) {
        if (Core::Grabbable* grabbable = GetGrabbable(item)) grabbable->OnGrab().Add(owner, action);
    }
    template <class T, class Owner, class C>
    static void RemoveGrabAction(T* item, Owner* owner, Grabbable::Action<C> action) {
        if (Core::Grabbable* grabbable = GetGrabbable(item)) grabbable->OnGrab().Remove(owner, action);
    }
    template <class T, class Owner, class C>
    static void AddReleaseAction(T* item, Owner* owner, Grabbable::Action<C> action) {
        if (Core::Grabbable* grabbable = GetGrabbable(item)) grabbable->OnRelease().Add(owner, action);
    }
    template <class T, class Owner, class C>
    static void RemoveReleaseAction(T* item, Owner* owner, Grabbable::Action<C> action) {
        if (Core::Grabbable* grabbable = GetGrabbable(item)) grabbable->OnRelease().Remove(owner, action);
    }
};

} // namespace PelkPlayset::Core
