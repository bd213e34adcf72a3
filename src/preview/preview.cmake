# The preview pane, its commands and the layout of preview and editor.
list(APPEND SCRIVLET_PREVIEW_SOURCES
    preview/PreviewRules.cpp
)
list(APPEND SCRIVLET_PREVIEW_UI_SOURCES
    preview/PreviewController.cpp
    preview/PaneLayout.cpp
    preview/OpenWebDialog.cpp
    preview/PixelRuler.cpp
)
