# the web view layer
