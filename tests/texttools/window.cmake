# the text tools' window test
