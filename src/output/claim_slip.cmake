# The claim slip's printed page header (the slip itself is serials/ClaimSlip).
target_sources(vedosys_paint PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ClaimSlipHeader.h ${CMAKE_CURRENT_LIST_DIR}/ClaimSlipHeader.cpp)
