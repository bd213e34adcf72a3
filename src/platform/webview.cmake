# The web view layer over the browser engine (preview, page objects, the style sheet preview).
find_package(Qt6 REQUIRED COMPONENTS WebEngineCore WebEngineWidgets)

add_library(scrivlet_webview STATIC
    platform/WebView.cpp
)
target_link_libraries(scrivlet_webview PUBLIC scrivlet_platform Qt6::WebEngineWidgets
    Qt6::WebEngineCore)
scrivlet_target_defaults(scrivlet_webview)
