# The web view test: a real browser engine on the offscreen platform.
find_package(Qt6 REQUIRED COMPONENTS WebEngineWidgets PrintSupport)

scrivlet_ui_test(test_webview platform/WebViewTest.cpp)
target_link_libraries(test_webview PRIVATE scrivlet_webview Qt6::PrintSupport)
