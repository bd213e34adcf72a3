# Search and replace: the matching (logic), the editor's find operations, the dialogs.
list(APPEND SCRIVLET_SEARCH_SOURCES
    search/TextSearch.cpp
)
list(APPEND SCRIVLET_SEARCH_UI_SOURCES
    platform/EditorFind.cpp
    search/FindDialog.cpp
    search/ReplaceDialog.cpp
    search/SearchController.cpp
    search/WebFindBar.cpp
)
