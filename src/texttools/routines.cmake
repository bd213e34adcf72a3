# String routines, statistics, extraction, navigation and the text commands of scrivlet-tools.
list(APPEND SCRIVLET_TEXTTOOLS_SOURCES
    texttools/StringRoutines.cpp
    texttools/FileStatistics.cpp
    texttools/Extraction.cpp
    texttools/CountryZones.cpp
    texttools/TagNavigation.cpp
    texttools/TextToolCommands.cpp
)
