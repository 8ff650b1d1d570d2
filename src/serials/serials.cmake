# The issues of the orders: expected dates, check-in, late issues, the claim slip.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/IssueRules.h ${CMAKE_CURRENT_LIST_DIR}/IssueRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExpectedIssues.h ${CMAKE_CURRENT_LIST_DIR}/ExpectedIssues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CheckIn.h ${CMAKE_CURRENT_LIST_DIR}/CheckIn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClaimSlip.h ${CMAKE_CURRENT_LIST_DIR}/ClaimSlip.cpp)
# The check-ins and claims as stored, and the orders read with their catalogue values.
target_sources(vedosys_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/IssueLog.h ${CMAKE_CURRENT_LIST_DIR}/IssueLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IssueCorrections.h ${CMAKE_CURRENT_LIST_DIR}/IssueCorrections.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SerialOrderReader.h ${CMAKE_CURRENT_LIST_DIR}/SerialOrderReader.cpp)
