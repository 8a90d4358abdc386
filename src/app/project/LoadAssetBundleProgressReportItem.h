/*
 * Adapts a bundle handle to the progress report: the value is read from the handle on each call
 * and not stored, so it follows the load as it goes.
 */
#pragma once

#include "src/app/project/ProgressReportItem.h"
#include "src/core/assetbundles/AssetBundleReference.h"

#include <memory>

namespace PelkApp::Project {

// The load of a shared bundle handle.
class LoadAssetBundleProgressReportItem : public ProgressReportItem {
public:
    using Reference = std::shared_ptr<PelkCore::AssetBundles::AssetBundleReference>;

    explicit LoadAssetBundleProgressReportItem(Reference reference) : m_AssetBundleReference(std::move(reference)) {}

    const Reference& AssetBundleReference() const { return m_AssetBundleReference; }
    // The handle's progress; 0 without one.
    float Progress() const override { return m_AssetBundleReference ? m_AssetBundleReference->Progress() : 0.0f; }

private:
    // Shared ownership keeps the handle alive for at least as long as this item.
    Reference m_AssetBundleReference;
};

} // namespace PelkApp::Project
