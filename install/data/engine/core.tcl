# Engine core scripts: the cross-probe link to an outside tool over a TCP
# socket named by the engine variable comm_socket ("port", "localhost:port",
# "127.0.0.1:port" or "[::1]:port"; other hosts are refused).
# The values are only ever passed as words, never evaluated.

proc qsmr_socket_init {} {
    global comm_socket qsmr_socket
    set address [string trim $comm_socket]
    if {$address eq "" || $address eq "not set"} {
        error "Error: comm_socket is not set"
    }
    set host localhost
    set port $address
    if {![regexp {^\[(.*)\]:([^:]*)$} $address -> host port]} {
        regexp {^(.*):([^:]*)$} $address -> host port
    }
    # The link carries source paths and messages: it stays on this machine.
    if {$host ni {localhost 127.0.0.1 ::1}} {
        error "Error: comm_socket \"$address\" is not on this machine; the cross-probe link connects only to localhost"
    }
    if {![string is integer -strict $port]} {
        error "Error: comm_socket \"$address\" names no port"
    }
    if {[info exists qsmr_socket] && $qsmr_socket in [chan names]} {
        catch {close $qsmr_socket}
        set qsmr_socket ""
    }
    if {[catch {socket $host $port} channel]} {
        error "Error: cannot connect to \"$address\": $channel"
    }
    fconfigure $channel -buffering line -translation lf -encoding utf-8
    set qsmr_socket $channel
    return $channel
}

proc qsmr_send_msg {channel message} {
    if {$channel eq "" || $channel eq "not set" || $channel ni [chan names]} {
        error "Error: no cross-probe connection (run qsmr_socket_init first)"
    }
    if {[catch {puts $channel $message} reason]} {
        error "Error: cross-probe message not sent: $reason"
    }
    return
}

proc quillet_from_halvaro_file {path line messages} {
    global qsmr_socket
    qsmr_send_msg $qsmr_socket [list file $path $line $messages]
}

proc quillet_from_halvaro_object {path} {
    global qsmr_socket
    qsmr_send_msg $qsmr_socket [list object $path]
}
