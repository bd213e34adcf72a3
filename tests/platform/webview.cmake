# The web view test: a real browser engine on the offscreen platform.
find_package(Qt6 REQUIRED COMPONENTS WebEngineWidgets PrintSupport)

scrivlet_ui_test(test_webview platform/WebViewTest.cpp)
target_link_libraries(test_webview PRIVATE scrivlet_webview Qt6::PrintSupport)

# Software rendering only, and Chromium's own traffic (updates, first-run checks, pings) off,
# so the test talks to nothing but the loopback server it starts.
set(SCRIVLET_TEST_CHROMIUM_FLAGS
    --disable-gpu
    --disable-background-networking
    --disable-component-update
    --disable-domain-reliability
    --disable-breakpad
    --no-first-run
    --no-pings
    --dns-prefetch-disable
)
list(JOIN SCRIVLET_TEST_CHROMIUM_FLAGS " " SCRIVLET_TEST_CHROMIUM_FLAGS)
# Chromium's sandbox refuses root and otherwise needs user namespaces, which test containers
# often lack; the engine's start-up report is noise in a test log.
set_property(TEST test_webview APPEND PROPERTY ENVIRONMENT
    "QTWEBENGINE_DISABLE_SANDBOX=1"
    "QTWEBENGINE_CHROMIUM_FLAGS=${SCRIVLET_TEST_CHROMIUM_FLAGS}"
    "QT_LOGGING_RULES=qt.webenginecontext.info=false"
)
