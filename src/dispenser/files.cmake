# Card dispensers: the Qt-free protocols, status decoding and drawing model of the MRD-762 and the
# MRD-781, and the dispenser window built on them.
set(MRD_DISPENSER_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DispenserFrame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DispenserLine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LeadingNumber.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LineDrawing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd762Commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd762Counters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd762Door.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd762Drawing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd762Exchanges.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd762Link.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd762Status.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd781Drawing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd781Exchanges.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd781Link.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd781Status.cpp
)
set(MRD_DISPENSER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CardPathView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ComPortSet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DispenserWidgets.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DoorDialog762.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Fakamain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd762Page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mrd781Page.cpp
)
