# The companion programs' table, the screenshot's name and quality, the letter's address; the
# menu "Утилиты", the screenshot, the letter and the site in the real window.
scrivlet_core_test(test_utilmenu_core utilities/UtilityTargetsTest.cpp)
scrivlet_ui_test(test_utilmenu_window utilities/UtilityWindowTest.cpp)
