#pragma once

#include "src/app/contentdownloader/DownloadAssetBundleReference.h"
#include "src/app/project/ProgressReportItem.h"

#include <memory>

namespace PelkApp::ContentDownloader {

// The download of one bundle handle, in the downloader's progress report (the project navigator's report type).
class LoadAssetBundleProgressReportItem : public Project::ProgressReportItem {
public:
    using Reference = std::shared_ptr<DownloadAssetBundleReference>;

    explicit LoadAssetBundleProgressReportItem(Reference reference) : m_AssetBundleReference(std::move(reference)) {}

    const Reference& AssetBundleReference() const { return m_AssetBundleReference; }
    // The handle's progress; 0 without one.
    float Progress() const override { return m_AssetBundleReference ? m_AssetBundleReference->Progress() : 0.0f; }

private:
    Reference m_AssetBundleReference;
};

} // namespace PelkApp::ContentDownloader
