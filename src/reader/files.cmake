# Reader control: reset, status, card-type detection, sensor status, serial number; card
# transport: eject and the post-eject poll, move card, stop position, entry control.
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
    ${CMAKE_CURRENT_LIST_DIR}/Eject.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MoveCard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StopPosition.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EntryControl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CardPathPicture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CardPathLeaders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PopOptionForm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CardPosition.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IRProhibitOptionForm954.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IRProhibitOptionForm852.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CardTransport.cpp
)
