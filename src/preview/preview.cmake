# The preview pane, its commands and the layout of preview and editor.
