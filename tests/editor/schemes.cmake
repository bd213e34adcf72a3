# Highlighting schemes: the exports on fixtures, and the schemes, dialog, templates,
# auto-correct, printing and export in the real window.
scrivlet_core_test(test_editor_export editor/ExportTest.cpp)
scrivlet_ui_test(test_editor_schemes_window editor/SchemeWindowTest.cpp)
# The window holds a browser view: no sandbox (tests may run as root), no traffic of its own.
set_property(TEST test_editor_schemes_window APPEND PROPERTY ENVIRONMENT
    "QTWEBENGINE_DISABLE_SANDBOX=1"
    "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --disable-background-networking --disable-component-update --no-first-run --no-pings"
    "QT_LOGGING_RULES=qt.webenginecontext.info=false"
)
