# filled by the text tools work
