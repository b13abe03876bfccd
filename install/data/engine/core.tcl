# Engine core scripts: the cross-probe link to an outside tool over a TCP
# socket named by the engine variable comm_socket ("host:port" or "port").
# The values are only ever passed as words, never evaluated. The link carries
# design paths and source lines and knows no authentication, so it reaches
# only a tool on this machine: the host must be a loopback address.

proc qsmr_is_loopback {host} {
    if {$host in {localhost ::1}} {
        return 1
    }
    return [regexp {^127\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}$} $host]
}

proc qsmr_socket_init {} {
    global comm_socket qsmr_socket
    set address [string trim $comm_socket]
    if {$address eq "" || $address eq "not set"} {
        error "Error: comm_socket is not set"
    }
    set host localhost
    set port $address
    regexp {^(.*):([^:]*)$} $address -> host port
    set host [string trim $host {[]}]
    if {![string is integer -strict $port]} {
        error "Error: comm_socket \"$address\" names no port"
    }
    if {![qsmr_is_loopback $host]} {
        error "Error: comm_socket \"$address\" names the host \"$host\"; the cross-probe link connects only to this machine (localhost or 127.0.0.1)"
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
