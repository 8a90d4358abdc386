#include "src/biz/App.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::App, "PelkBiz.App") {
    type.Field("BundleId", &Self::BundleId)
        .Field("Name", &Self::Name)
        .Field("Installed", &Self::Installed)
        .Field("UrlScheme", &Self::UrlScheme)
        .Field("CompanyName", &Self::CompanyName);
}
