/*
 * Keeps the URL scheme in lower case: the setter lowers a value before storing it, and OnValidate
 * lowers one that reached the field without the setter.
 */
#include "src/platform/AmazonProductInfo.h"

#include "engine/data/Reflect.h"

#include <algorithm>
#include <cctype>

ENGINE_TYPE(PelkPlatform::AmazonProductInfo, "PelkPlatform.AmazonProductInfo") {
    type.Base<PelkPlatform::AndroidProductInfo>();
}

namespace PelkPlatform {

namespace {
std::string Lower(std::string text) {
    // tolower is undefined for negative values other than EOF, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
} // namespace

void AmazonProductInfo::SetUrlScheme(std::string value) {
    m_UrlScheme = Lower(std::move(value));
}

void AmazonProductInfo::OnValidate() {
    if (!m_UrlScheme.empty()) m_UrlScheme = Lower(m_UrlScheme);
}

} // namespace PelkPlatform
