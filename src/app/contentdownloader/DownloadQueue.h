#pragma once

#include <algorithm>
#include <deque>
#include <vector>

namespace PelkApp::ContentDownloader {

// An ordered list of distinct items; T{} stands for none (T is a pointer or handle type).
template <class T> class DownloadQueue {
public:
    // Nothing happens for an item already queued (or for none).
    void AddFirst(const T& item) {
        if (item && !Contains(item)) m_Items.push_front(item);
    }
    void AddLast(const T& item) {
        if (item && !Contains(item)) m_Items.push_back(item);
    }
    T RemoveFirst() {
        if (m_Items.empty()) return T{};
        T item = m_Items.front();
        m_Items.pop_front();
        return item;
    }
    T RemoveLast() {
        if (m_Items.empty()) return T{};
        T item = m_Items.back();
        m_Items.pop_back();
        return item;
    }
    T GetFirst() const { return m_Items.empty() ? T{} : m_Items.front(); }
    T GetLast() const { return m_Items.empty() ? T{} : m_Items.back(); }
    void Remove(const T& item) { m_Items.erase(std::remove(m_Items.begin(), m_Items.end(), item), m_Items.end()); }
    void Clear() { m_Items.clear(); }
    bool Contains(const T& item) const { return std::find(m_Items.begin(), m_Items.end(), item) != m_Items.end(); }
    // A copy, so callers may change the queue while they walk it.
    std::vector<T> ToArray() const { return {m_Items.begin(), m_Items.end()}; }
    bool IsEmpty() const { return m_Items.empty(); }
    size_t Count() const { return m_Items.size(); }
    const std::deque<T>& Items() const { return m_Items; }

private:
    std::deque<T> m_Items;
};

} // namespace PelkApp::ContentDownloader
