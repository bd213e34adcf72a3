# templates and word characters
