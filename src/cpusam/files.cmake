# CPU cards and SAMs: the two card windows, their commands, and the tab pages that open them.
set(MRD_CPUSAM_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CardWindowCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CardWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CPUCARD.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SimCard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CardWindowPage.cpp
)
