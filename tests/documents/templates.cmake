# templates tests
