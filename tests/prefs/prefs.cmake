# The preferences' rules and the desktop registrations against a temporary home; the dialog
# in the real window.
scrivlet_core_test(test_prefs_core prefs/PrefsRulesTest.cpp prefs/DesktopIntegrationTest.cpp)
scrivlet_ui_test(test_prefs_window prefs/PreferencesWindowTest.cpp)
