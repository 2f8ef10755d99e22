# find_package(vxProtocols CONFIG) gives the imported target vxProtocols::vxProtocols: the
# checksum library in its plug-in folder and the folder of vxProtocols.h.
include(${CMAKE_CURRENT_LIST_DIR}/vxProtocolsTargets.cmake)
