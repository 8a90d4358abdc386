#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace PelkMesh::Internal {

// Change detection for the array setters of the animation assets and the animator. An absent array is a
// null pointer; "the same array" is the same vector object.
class ArrayUtil {
public:
    template <class T> static bool Equal(const std::vector<T>* a, const std::vector<T>* b) {
        if (a == b) return true;
        if (!a || !b || a->size() != b->size()) return false;
        return std::equal(a->begin(), a->end(), b->begin(), [](const T& x, const T& y) { return Same(x, y); });
    }
    template <class T> static bool Equal(const std::vector<T>& a, const std::vector<T>& b) { return Equal(&a, &b); }

    // The distinct elements in first-occurrence order; the very same array when nothing was dropped.
    template <class T> static std::shared_ptr<std::vector<T>> Unique(const std::shared_ptr<std::vector<T>>& array) {
        return Filter(array, false);
    }
    // As Unique, dropping empty entries as well.
    template <class T>
    static std::shared_ptr<std::vector<T>> UniqueAndNotNull(const std::shared_ptr<std::vector<T>>& array) {
        return Filter(array, true);
    }
    template <class T> static std::vector<T> Unique(const std::vector<T>& array) { return Copy(array, false); }
    template <class T> static std::vector<T> UniqueAndNotNull(const std::vector<T>& array) { return Copy(array, true); }

private:
    // Assets and objects compare by identity; Engine::Ref has no operator== of its own, so compare what it names.
    template <class T> static bool Same(const T& x, const T& y) {
        if constexpr (requires { x.Id(); })
            return x.Id() == y.Id();
        else
            return x == y;
    }
    template <class T> static bool IsEmpty(const T& x) {
        if constexpr (requires { static_cast<bool>(x); })
            return !static_cast<bool>(x);
        else
            return false;
    }
    template <class T> static std::vector<T> Copy(const std::vector<T>& array, bool dropEmpty) {
        std::vector<T> result;
        result.reserve(array.size());
        for (const T& element : array) {
            if (dropEmpty && IsEmpty(element)) continue;
            if (std::none_of(result.begin(), result.end(), [&](const T& kept) { return Same(kept, element); }))
                result.push_back(element);
        }
        return result;
    }
    template <class T>
    static std::shared_ptr<std::vector<T>> Filter(const std::shared_ptr<std::vector<T>>& array, bool dropEmpty) {
        if (!array) return nullptr;
        std::vector<T> result = Copy(*array, dropEmpty);
        if (result.size() == array->size()) return array;
        return std::make_shared<std::vector<T>>(std::move(result));
    }
};

} // namespace PelkMesh::Internal
