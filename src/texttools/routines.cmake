# String routines, statistics, extraction, navigation and the text commands of scrivlet-tools.
list(APPEND SCRIVLET_TEXTTOOLS_SOURCES
    texttools/TextToolCommands.cpp
)
