# The "Слоты" tab of the side panel in the real window.
scrivlet_ui_test(test_tags_slots_window tags/SlotsWindowTest.cpp)
