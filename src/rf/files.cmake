# RF cards.
set(MRD_RF_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RfPage.cpp
)
