# Reader control: reset, status, card-type detection, sensor status, serial number.
set(MRD_READER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Windows1252.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConfirmedModel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReaderReset.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReaderStatus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CardTypeDetection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SensorStatus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReaderSerialNumber.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResetOptionForm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SensorStateForm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Read617Sn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Write617Sn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReaderControl.cpp
)
