# RF cards: the page with its commands and entry boxes, and the value-block window.
set(MRD_RF_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RfCardCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RFVELUEOP.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RfPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ValueBlock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ValueBlockCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ValueText.cpp
)
