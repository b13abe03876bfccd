# Engine core scripts: the cross-probe link to an outside tool over a TCP
# socket named by the engine variable comm_socket ("host:port" or "port").
# The values are only ever passed as words, never evaluated. The link carries
# design paths and source lines and knows no authentication, so it reaches
# only a tool on this machine: the host must be a loopback address. What the
# tool sends back is read as data, one Tcl list a line, and never evaluated.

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
    fconfigure $channel -buffering line -translation lf -encoding utf-8 -blocking 0
    fileevent $channel readable [list qsmr_read_peer $channel]
    set qsmr_socket $channel
    return $channel
}

# Every whole line the tool has sent: "object <path>" selects that design
# object, "file <path> <line>" opens the source at that line; anything else is
# warned about once per line. A line longer than qsmr_peer_line_limit
# characters is dropped with one warning, so a peer that never ends its line
# cannot fill the memory; the link stays usable. Whole chunks are split at
# once: waiting for a line with gets rescans what is buffered at every event.
# A closed link clears qsmr_socket.
set qsmr_peer_line_limit 65536

proc qsmr_read_peer {channel} {
    global qsmr_peer_rest qsmr_peer_dropping qsmr_peer_line_limit
    if {![info exists qsmr_peer_rest($channel)]} {
        set qsmr_peer_rest($channel) {}
        set qsmr_peer_dropping($channel) 0
    }
    if {[catch {read $channel} data]} {
        set data ""
    }
    set parts [split $data \n]
    set last [expr {[llength $parts] - 1}]
    for {set i 0} {$i <= $last} {incr i} {
        set part [lindex $parts $i]
        set length [expr {[string length $qsmr_peer_rest($channel)] + [string length $part]}]
        if {$qsmr_peer_dropping($channel)} {
            # The rest of a dropped line: nothing is kept.
        } elseif {$length > $qsmr_peer_line_limit} {
            qsmr_peer_too_long [string range $qsmr_peer_rest($channel)$part 0 199]
            set qsmr_peer_dropping($channel) 1
            set qsmr_peer_rest($channel) {}
        } else {
            append qsmr_peer_rest($channel) $part
        }
        if {$i == $last} {
            break
        }
        # A line ended here.
        set line $qsmr_peer_rest($channel)
        set dropped $qsmr_peer_dropping($channel)
        set qsmr_peer_rest($channel) {}
        set qsmr_peer_dropping($channel) 0
        if {!$dropped && [string trim $line] ne ""} {
            qsmr_peer_line $line
        }
    }
    if {[catch {eof $channel} ended] || $ended} {
        global qsmr_socket
        unset -nocomplain qsmr_peer_rest($channel) qsmr_peer_dropping($channel)
        catch {close $channel}
        if {[info exists qsmr_socket] && $qsmr_socket eq $channel} {
            set qsmr_socket ""
        }
        puts "Info: The cross-probe tool closed the connection."
    }
}

proc qsmr_peer_too_long {start} {
    global qsmr_peer_line_limit
    puts "Warning: The cross-probe tool sent a line longer than $qsmr_peer_line_limit characters; it is dropped: $start..."
}

# The start of a line for a message.
proc qsmr_peer_excerpt {line} {
    if {[string length $line] <= 200} {
        return $line
    }
    return "[string range $line 0 199]..."
}

proc qsmr_peer_line {line} {
    if {[catch {lindex $line 0} kind]} {
        set kind ""
    }
    set words [expr {$kind eq "" ? 0 : [llength $line]}]
    if {$kind eq "object" && $words == 2} {
        set command [list gui_select [lindex $line 1]]
    } elseif {$kind eq "file" && $words == 3 && [string is integer -strict [lindex $line 2]]} {
        set command [list gui_edit_files -line [lindex $line 2] [lindex $line 1]]
    } else {
        puts "Warning: The cross-probe tool sent a line that is not understood: [qsmr_peer_excerpt $line]"
        return
    }
    if {[catch {uplevel #0 $command} reason]} {
        puts $reason
    }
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

proc corbel_show_graphics {path line messages} {
    global qsmr_socket
    qsmr_send_msg $qsmr_socket [list graphics $path $line $messages]
}
