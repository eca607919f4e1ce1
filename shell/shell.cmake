# The windows of the program shell: login, password change, main window and
# the maker information page.
add_library(mp_shell STATIC
    ${CMAKE_CURRENT_LIST_DIR}/denglu.cpp ${CMAKE_CURRENT_LIST_DIR}/denglu.h ${CMAKE_CURRENT_LIST_DIR}/denglu.ui
    ${CMAKE_CURRENT_LIST_DIR}/mimaxiugai.cpp ${CMAKE_CURRENT_LIST_DIR}/mimaxiugai.h ${CMAKE_CURRENT_LIST_DIR}/mimaxiugai.ui
    ${CMAKE_CURRENT_LIST_DIR}/zhujiemian.cpp ${CMAKE_CURRENT_LIST_DIR}/zhujiemian.h ${CMAKE_CURRENT_LIST_DIR}/zhujiemian.ui
    ${CMAKE_CURRENT_LIST_DIR}/changshangxinxi.cpp ${CMAKE_CURRENT_LIST_DIR}/changshangxinxi.h
    ${CMAKE_CURRENT_LIST_DIR}/changshangxinxi.ui)
target_include_directories(mp_shell PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(mp_shell PUBLIC mp_ui mp_link mp_measure mp_app Qt5::Widgets Qt5::Sql)
