# the web view test
