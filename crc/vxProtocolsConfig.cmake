# find_package(vxProtocols CONFIG) gives the imported target vxProtocols::vxProtocols: the
# checksum library (libvxProtocols.so.1) and the folder of vxProtocols.h.
include(${CMAKE_CURRENT_LIST_DIR}/vxProtocolsTargets.cmake)
