# Reader control: reset, status, card-type detection, sensor status, serial number.
set(MRD_READER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ReaderControl.cpp
)
