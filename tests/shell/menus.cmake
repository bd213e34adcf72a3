# The menu tables and the stored shortcut codes.
scrivlet_core_test(test_shell_menus
    shell/MenuTableTest.cpp
    shell/ShortcutCodeTest.cpp
)
