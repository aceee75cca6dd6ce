/*
 * Builds the application's identity from four macros that the build must define; compilation stops
 * if one is missing.
 */
#include "engine/core/AppIdentity.h"

#if !defined(PP_PACKAGE_ID) || !defined(PP_PRODUCT_NAME) || !defined(PP_VERSION) || !defined(PP_BUILD_NUMBER)
#error "The build defines PP_PACKAGE_ID, PP_PRODUCT_NAME, PP_VERSION and PP_BUILD_NUMBER for this file."
#endif

namespace Engine {

AppIdentity AppIdentity::FromBuild() {
    return AppIdentity{PP_PACKAGE_ID, PP_PRODUCT_NAME, PP_VERSION, PP_BUILD_NUMBER};
}

}  // namespace Engine
