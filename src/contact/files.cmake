# Contact cards: the IC page, its data grid and hex entry boxes, contact power, the memory-card
# command pattern and the memory-card pages.
set(MRD_CONTACT_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HexKeyFilter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HexByteBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UnfilteredByteBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HexCellEditing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HexTextByte.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IcGridCells.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IcDataGrid.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContactCardCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MemoryCardRows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContactPower.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Cxx24Commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Cxx24Page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Sle4428Commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Sle4428Page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Sle4442Commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Sle4442Page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/At88sc1608Commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/At88sc1608Page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/At45PageState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/At45d041Commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/At45d041Page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IcPage.cpp
)
