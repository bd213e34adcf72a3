# The web view test: a real browser engine on the offscreen platform.
scrivlet_ui_test(test_webview platform/WebViewTest.cpp)
target_link_libraries(test_webview PRIVATE Qt6::PrintSupport)
