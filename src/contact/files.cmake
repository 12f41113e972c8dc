# Contact cards: the IC page, its data grid, contact power and the memory-card pages.
set(MRD_CONTACT_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/IcPage.cpp
)
